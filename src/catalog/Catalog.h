#pragma once

// The catalogue data layer in one include: records and field readers, loaders, selection and
// the title description text.
#include "catalog/Cp932.h"
#include "catalog/FieldReaders.h"
#include "catalog/Loaders.h"
#include "catalog/RecordLayout.h"
#include "catalog/Records.h"
#include "catalog/Selection.h"
#include "catalog/TitleText.h"

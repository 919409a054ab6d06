#include "catalog/RecordLayout.h"

// The vendor settings file, read as the order form's printing reads it.
#include "FuzzCheck.h"
#include "platform/VendorSettings.h"

using namespace ombrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FUZZ_BYTES(data, size);
    const VendorSettings vendor = ParseVendorSettings(bytes);
    const VendorSettings defaults;
    const QString VendorSettings::*members[] = {
        &VendorSettings::VendorCompany, &VendorSettings::VendorCentre,
        &VendorSettings::VendorSection, &VendorSettings::VendorTel,
        &VendorSettings::VendorFax,     &VendorSettings::VendorPostalCode,
        &VendorSettings::VendorAddress,
    };
    for (const auto member : members) {
        const QString& value = vendor.*member;
        // A value is one line of the file.
        FUZZ_CHECK(!value.contains(QLatin1Char('\n')));
        // Without a key = value line nothing changes.
        if (!bytes.contains('='))
            FUZZ_CHECK(value == defaults.*member);
    }
    return 0;
}

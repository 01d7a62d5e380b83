// Fuzz target: the configuration file reader, fed the bytes of a configuration file. Reading never
// fails; every account it makes has the four texts it needs, and the settings stay usable.

#include "FuzzTarget.h"

#include "core/store/ConfigurationFile.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    TConfiguration config;
    const QStringList problems = ReadConfigurationBytes(bytes, config, nullptr);
    FUZZ_CHECK(problems.isEmpty()); // without a credential store there is nothing to report
    for (const auto &account : config.accounts) {
        FUZZ_CHECK(account != nullptr);
        FUZZ_CHECK(!account->name.isEmpty() && !account->host.isEmpty() && !account->uri.isEmpty() &&
                   !account->username.isEmpty());
        (void)account->ToXml();
    }

    // A second reading into the same configuration appends the same accounts again.
    const size_t count = config.accounts.size();
    ReadConfigurationBytes(bytes, config, nullptr);
    FUZZ_CHECK(config.accounts.size() == 2 * count);
    return 0;
}

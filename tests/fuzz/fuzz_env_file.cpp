// The environment file the client reads at start.
#include "fuzz_support.h"

#include "core/managers/env/env.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    const QString text = fuzz::text(data, size);
    const QHash<QString, QString> entries = Env::parse(text);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        // The hash holds one value per key, so a repeated key is compared by the value that parse
        // kept.
        fuzz::check(!it.key().isEmpty(), "no entry has an empty key");
        fuzz::check(!it.key().contains(QLatin1Char('\n')) && !it.value().contains(QLatin1Char('\n')),
                    "an entry stays on its line");
    }
    // The instance outlives a single run, so only keys from the current input are read back.
    Env::instance().loadFromText(text);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        fuzz::check(Env::instance().get(it.key()) == it.value(), "a loaded entry reads back");
    return 0;
}

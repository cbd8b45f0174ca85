// A driver library that exports HX3301Open alone, for the binding's fallback tests.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t HX3301Open(std::int32_t selector)
{
    return 7 + selector;
}

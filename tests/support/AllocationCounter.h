#pragma once
#include <cstdint>

namespace support {

// Counts every call of the global operator new in this program (the counter lives with the
// replacement operators in AllocationCounter.cpp).
class AllocationCounter {
public:
    static std::uint64_t Count();
};

}  // namespace support

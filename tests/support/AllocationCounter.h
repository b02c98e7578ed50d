#pragma once

#include <cstddef>

namespace testing_support {

// Counts the calls of the global operator new made in this thread while it lives.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;

private:
    std::size_t start_;
    bool wasCounting_;
};

}  // namespace testing_support

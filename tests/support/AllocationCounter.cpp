#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

// Replacing the global allocation functions is how a test sees every allocation; the aligned
// and nothrow forms of the library call these.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace testing_support {

AllocationCounter::AllocationCounter() : start_(allocations), wasCounting_(counting) {
    counting = true;
}

AllocationCounter::~AllocationCounter() {
    counting = wasCounting_;
}

std::size_t AllocationCounter::Count() const {
    return allocations - start_;
}

}  // namespace testing_support

/*
 * Replaces the global operator new and delete with versions over malloc and free that can be made
 * to fail on demand. A FailingAllocations object sets a flag for its lifetime, and each form of
 * new reads that flag before allocating. Deletes ignore it, so memory can still be freed while
 * allocations fail.
 */
#include "FailingAllocations.h"

#include <cstdlib>
#include <new>

namespace
{
// One flag per thread, so other threads keep allocating normally.
thread_local bool isFailing = false;

void* Allocate(std::size_t size)
{
    if (isFailing)
    {
        throw std::bad_alloc();
    }
    // malloc(0) may answer null, which would look like a failure, so an empty request asks for 1
    // byte.
    if (void* memory = std::malloc(size ? size : 1))
    {
        return memory;
    }
    throw std::bad_alloc();
}
} // namespace

namespace Tessel::Testing
{
FailingAllocations::FailingAllocations()
{
    isFailing = true;
}

FailingAllocations::~FailingAllocations()
{
    isFailing = false;
}
} // namespace Tessel::Testing

// Every plain form is replaced together, so memory from one is always freed by its partner.
void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // Reports failure as null; an exception leaving this noexcept function would end the program.
    return isFailing ? nullptr : std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return isFailing ? nullptr : std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

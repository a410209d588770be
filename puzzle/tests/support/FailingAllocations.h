#pragma once

namespace Tessel::Testing
{

// While an instance lives, every allocation through the global operator new of this thread
// fails with std::bad_alloc, as when memory runs out. The replaced operators live in
// FailingAllocations.cpp and otherwise allocate with malloc.
class FailingAllocations
{
public:
    FailingAllocations();
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

} // namespace Tessel::Testing

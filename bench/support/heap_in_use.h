#pragma once
#include <cstddef>

// What the program has taken from the heap and holds, in bytes: blocks from
// the heap's arena and those mapped on their own.
size_t HeapInUse();

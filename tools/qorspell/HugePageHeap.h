#pragma once

#include <cstddef>

// Puts the heap that a dictionary load fills on transparent huge pages, where the system lets a
// process ask for them: Hunspell builds a word list of many megabytes from small blocks, and
// touching each fresh 4 KiB page costs a page fault, which on a virtual machine is a good part
// of a one-word check. Reserves AReserve bytes at the top of the heap (address space only: a
// page costs memory when first touched) and keeps blocks of up to that size in it. Does nothing
// where huge pages are off or the heap cannot grow.
void UseHugePagesForHeap(std::size_t AReserve);

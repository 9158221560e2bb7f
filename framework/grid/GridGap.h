#pragma once

// Room for new rows inside the grid's stores without moving the rows after it one by one.

#include <QtGlobal>

#include <cstring>
#include <vector>

// n default elements in at position `at` of v, the elements from there on moved up as one block
// of bytes. For the types Qt declares relocatable (QString, QVariant), which its own containers
// move the same way: a weighed list takes each new row on top, and moving a day's rows element
// by element costs several times the copy.
template <typename T> void OpenGap(std::vector<T>& v, size_t at, size_t n) {
    static_assert(QTypeInfo<T>::isRelocatable, "only relocatable elements move as bytes");
    if (n == 0) return;
    const size_t old = v.size();
    if (at > old) at = old;
    v.resize(old + n);
    auto* bytes = reinterpret_cast<unsigned char*>(v.data());
    const size_t gap = n * sizeof(T);
    const size_t moved = (old - at) * sizeof(T);
    // The n new elements were made at the end: their bytes go into the gap.
    std::vector<unsigned char> made(bytes + old * sizeof(T), bytes + old * sizeof(T) + gap);
    std::memmove(bytes + at * sizeof(T) + gap, bytes + at * sizeof(T), moved);
    std::memcpy(bytes + at * sizeof(T), made.data(), gap);
}

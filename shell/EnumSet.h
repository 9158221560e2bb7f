#pragma once

// A set of enumeration members in one 16-bit word, the form stored attribute records use: member i
// is bit i, and bits past the last member mean nothing and are dropped on the way in.

#include <cstdint>
#include <initializer_list>

template <typename E, E Last> class EnumSet {
public:
    static constexpr std::uint16_t ValidBits = static_cast<std::uint16_t>((1u << (Last + 1)) - 1);

    constexpr EnumSet() = default;
    constexpr EnumSet(std::uint16_t raw) : m_bits(raw & ValidBits) {}
    constexpr EnumSet(E b) : m_bits(bit(b)) {}
    constexpr EnumSet(std::initializer_list<E> list) {
        for (E b : list)
            m_bits |= bit(b);
    }

    // Every member from first to last, both included (Delphi's [A..B]).
    static constexpr EnumSet range(E first, E last) {
        EnumSet s;
        for (int i = first; i <= last; ++i)
            s.m_bits |= bit(static_cast<E>(i));
        return s;
    }
    static constexpr EnumSet all() { return EnumSet(ValidBits); }

    constexpr std::uint16_t raw() const { return m_bits; }
    constexpr bool contains(E b) const { return (m_bits & bit(b)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr int count() const {
        int n = 0;
        for (std::uint16_t v = m_bits; v != 0; v &= v - 1)
            ++n;
        return n;
    }

    constexpr void include(E b) { m_bits |= bit(b); }
    constexpr void exclude(E b) { m_bits &= static_cast<std::uint16_t>(~bit(b)); }
    constexpr void set(E b, bool on) { on ? include(b) : exclude(b); }

    friend constexpr EnumSet operator|(EnumSet a, EnumSet b) {
        return EnumSet(static_cast<std::uint16_t>(a.m_bits | b.m_bits));
    }
    friend constexpr EnumSet operator&(EnumSet a, EnumSet b) {
        return EnumSet(static_cast<std::uint16_t>(a.m_bits & b.m_bits));
    }
    // Set difference (Delphi's a - b).
    friend constexpr EnumSet operator-(EnumSet a, EnumSet b) {
        return EnumSet(static_cast<std::uint16_t>(a.m_bits & ~b.m_bits));
    }
    friend constexpr bool operator==(EnumSet a, EnumSet b) = default;

    constexpr EnumSet& operator|=(EnumSet o) { return *this = *this | o; }
    constexpr EnumSet& operator&=(EnumSet o) { return *this = *this & o; }
    constexpr EnumSet& operator-=(EnumSet o) { return *this = *this - o; }

private:
    static constexpr std::uint16_t bit(E b) {
        return b <= Last ? static_cast<std::uint16_t>(1u << b) : 0;
    }

    std::uint16_t m_bits = 0;
};

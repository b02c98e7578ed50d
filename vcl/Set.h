/*
 * Packs a set of enumeration flags into one 32-bit word, usable in constant expressions as well as
 * at run time.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace vcl {

// A set of the flags of an enumeration whose values are distinct bits.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Flags) {
        for (E Flag : Flags) {
            Include(Flag);
        }
    }

    constexpr bool Contains(E Flag) const { return (bits_ & Bit(Flag)) != 0; }
    constexpr void Include(E Flag) { bits_ |= Bit(Flag); }
    constexpr void Exclude(E Flag) { bits_ &= ~Bit(Flag); }
    constexpr bool Empty() const { return bits_ == 0; }
    friend constexpr bool operator==(const TSet&, const TSet&) = default;

private:
    // The enumerator's value is the mask itself, not a bit number: including flags 1 and 4 stores
    // 5, and excluding 1 leaves 4.
    static constexpr std::uint32_t Bit(E Flag) {
        return static_cast<std::uint32_t>(static_cast<std::underlying_type_t<E>>(Flag));
    }
    std::uint32_t bits_ = 0;
};

}  // namespace vcl

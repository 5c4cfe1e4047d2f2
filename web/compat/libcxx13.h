// What the C++20 library of Debian's Emscripten (libc++ 13) does not have yet and the core uses:
// std::bit_cast and the three-way comparison of std::pair. Included before every source of the
// WebAssembly build; with a newer libc++ this header adds nothing.
#pragma once

#include <bit>
#include <compare>
#include <type_traits>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

template <class T1, class T2>
constexpr auto operator<=>(const pair<T1, T2>& x, const pair<T1, T2>& y) {
    using Order = common_comparison_category_t<decltype(x.first <=> y.first),
                                               decltype(x.second <=> y.second)>;
    if (const Order order = x.first <=> y.first; order != 0) return order;
    return Order(x.second <=> y.second);
}

}  // namespace std
#endif

/*
 * Implements the conversions and comparison of Value and the formatting of reals. Each conversion
 * switches on the stored type and gives a zero or empty result for types it cannot convert, so
 * callers need no type check first. Integer results clamp to the range of the target type.
 * asString formats reals through shortestReal, which is also what the property list writer ends up
 * using.
 */
#include "engine/files/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Double to integer without the undefined behaviour of an out-of-range cast.
template <typename Int>
Int saturate(double d) {
    // Comparisons with NaN are false, so it would slip past both range checks and reach the cast.
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    // The comparison must be >=: the largest int64_t rounds up to 2^63 as a double, and 2^63
    // itself no longer fits.
    if (d >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(d);
}

// Reads the leading number and ignores what follows: "12abc" gives 12, "abc" gives 0. For "1e3"
// strtoll stops at the 'e' with 1, so strtod rereads it as 1000.
int64_t stringToInt64(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(begin, &end, 10);
    // "2.5", "1e3" or out of range: go through the real value.
    if (errno == ERANGE || *end == '.' || *end == 'e' || *end == 'E')
        return saturate<int64_t>(std::strtod(begin, nullptr));
    return v;
}

}  // namespace

std::string shortestReal(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "+infinity" : "-infinity";
    char buf[40];
    // 17 significant digits identify any double, so the loop ends with an exact result. 0.1 stops
    // at one digit; 100 also does, and comes out as "1e+02".
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
}

std::string shortestFloat(float f) {
    if (std::isnan(f) || std::isinf(f)) return shortestReal(f);
    char buf[40];
    // Reads back with strtof because the digits need only match as a float; nine always suffice.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
            return b_;
        case Type::Integer:
            return i_ != 0;
        case Type::Real:
            return d_ != 0;
        case Type::String:
            // Only these exact spellings count as words; "Yes" falls through to strtod and gives
            // false, while "0.5" gives true.
            if (*s_ == "true" || *s_ == "yes") return true;
            return std::strtod(s_->c_str(), nullptr) != 0;
        default:
            return false;
    }
}

int64_t Value::asInt64() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? 1 : 0;
        case Type::Integer:
            return i_;
        case Type::Real:
            return saturate<int64_t>(d_);
        case Type::String:
            return stringToInt64(*s_);
        default:
            return 0;
    }
}

int Value::asInt() const {
    if (type_ == Type::Real) return saturate<int>(d_);
    int64_t v = asInt64();
    // Clamped before narrowing: the integer 3000000000 gives 2147483647.
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? 1 : 0;
        case Type::Integer:
            return static_cast<double>(i_);
        case Type::Real:
            return d_;
        case Type::String:
            return std::strtod(s_->c_str(), nullptr);
        default:
            return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? "true" : "false";
        case Type::Integer:
            return std::to_string(i_);
        case Type::Real:
            return shortestReal(d_);
        case Type::String:
            return *s_;
        default:
            return "";
    }
}

const ValueVector& Value::asValueVector() const {
    // A static empty array gives the returned reference something lasting to refer to.
    static const ValueVector empty;
    return type_ == Type::Vector ? *v_ : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return type_ == Type::Map ? *m_ : empty;
}

bool Value::operator==(const Value& o) const {
    // No conversion here: integer 1 differs from real 1.0 and from true.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Bool:
            return b_ == o.b_;
        case Type::Integer:
            return i_ == o.i_;
        case Type::Real:
            return d_ == o.d_;
        case Type::String:
            // Compares contents, not pointers, so separately built values can be equal; arrays and
            // dictionaries recurse through their elements.
            return *s_ == *o.s_;
        case Type::Vector:
            return *v_ == *o.v_;
        case Type::Map:
            return *m_ == *o.m_;
    }
    return false;
}

}  // namespace engine

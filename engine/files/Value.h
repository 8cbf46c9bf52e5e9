#pragma once
// Plain values read from property lists: null, bool, integer, real, string,
// array and dictionary.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Vector, Map };

    Value() = default;
    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    // Safe when the source lives inside this value (v = v.asValueMap().at("k")).
    Value& operator=(const Value& o) {
        Value copy(o);
        swap(copy);
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        Value taken(std::move(o));
        swap(taken);
        return *this;
    }
    void swap(Value& o) noexcept {
        std::swap(type_, o.type_);
        std::swap(b_, o.b_);
        std::swap(i_, o.i_);
        std::swap(d_, o.d_);
        s_.swap(o.s_);
        v_.swap(o.v_);
        m_.swap(o.m_);
    }
    explicit Value(bool b) : type_(Type::Bool), b_(b) {}
    explicit Value(int64_t i) : type_(Type::Integer), i_(i) {}
    explicit Value(int i) : type_(Type::Integer), i_(i) {}
    explicit Value(double d) : type_(Type::Real), d_(d) {}
    explicit Value(std::string s) : type_(Type::String), s_(std::make_shared<std::string>(std::move(s))) {}
    explicit Value(const char* s) : Value(std::string(s)) {}
    explicit Value(ValueVector v) : type_(Type::Vector), v_(std::make_shared<ValueVector>(std::move(v))) {}
    explicit Value(ValueMap m) : type_(Type::Map), m_(std::make_shared<ValueMap>(std::move(m))) {}

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    // Conversions are lenient: numbers and strings convert to each other,
    // anything else gives the zero value.
    bool asBool() const;
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;  // empty for non-arrays
    const ValueMap& asValueMap() const;        // empty for non-dictionaries
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    Type type_ = Type::Null;
    bool b_ = false;
    int64_t i_ = 0;
    double d_ = 0;
    std::shared_ptr<std::string> s_;
    std::shared_ptr<ValueVector> v_;
    std::shared_ptr<ValueMap> m_;
};

// The shortest decimal that reads back to the same double ("nan",
// "+infinity" and "-infinity" for the values that have no digits).
std::string shortestReal(double d);
// The same for a float: 0.9f gives "0.9".
std::string shortestFloat(float f);

}  // namespace engine

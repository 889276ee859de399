#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <concepts>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace quorvi {

// Description of the shared enums: each member in declaration order with its
// name and, where it has them, its wire code (int or text) and its label.
// An enum's member value is its declaration index.
//
// EnumMeta<E> is specialised for every shared enum (see enums.h) with
//   using Member = ...;                 // one of the records below, or a
//                                       // record of its own with more fields
//   static constexpr const char *typeName;
//   static std::span<const Member> members();
template <typename E>
struct EnumMeta;

template <typename E>
struct PlainMember {
    E value;
    const char *name;
};

template <typename E>
struct IntCodeMember {
    E value;
    const char *name;
    int code;
    const char *label = nullptr; // UTF-8; nullptr when the member has none
};

template <typename E>
struct TextCodeMember {
    E value;
    const char *name;
    const char *code;
    const char *label = nullptr;
};

template <typename E>
concept SharedEnum = std::is_enum_v<E> && requires {
    { EnumMeta<E>::typeName } -> std::convertible_to<const char *>;
    EnumMeta<E>::members();
};

template <typename E>
concept IntCodedEnum = SharedEnum<E> && requires(const typename EnumMeta<E>::Member m) {
    { m.code } -> std::convertible_to<int>;
};

template <typename E>
concept TextCodedEnum = SharedEnum<E> && requires(const typename EnumMeta<E>::Member m) {
    { m.code } -> std::convertible_to<const char *>;
};

template <typename E>
concept LabelledEnum = SharedEnum<E> && requires(const typename EnumMeta<E>::Member m) {
    { m.label } -> std::convertible_to<const char *>;
};

// The member record of e; nullptr for a value that is no member.
template <SharedEnum E>
const typename EnumMeta<E>::Member *enumMember(E e)
{
    for (const auto &m : EnumMeta<E>::members()) {
        if (m.value == e)
            return &m;
    }
    return nullptr;
}

// One field of e's member record, or fallback for a value that is no member.
template <SharedEnum E, typename F>
F enumField(E e, F EnumMeta<E>::Member::*field, F fallback)
{
    const auto *m = enumMember(e);
    return m ? m->*field : fallback;
}

// Declaration index of a member.
template <SharedEnum E>
constexpr int enumIndex(E e)
{
    return static_cast<int>(e);
}

// All members in declaration order.
template <SharedEnum E>
std::vector<E> enumValues()
{
    std::vector<E> out;
    for (const auto &m : EnumMeta<E>::members())
        out.push_back(m.value);
    return out;
}

// Member name ("pending"); empty for a value that is no member.
template <SharedEnum E>
QString enumName(E e)
{
    const auto *m = enumMember(e);
    return m ? QLatin1String(m->name) : QString();
}

// Text form: type name, "." and member name ("StageStatusEnum.pending").
template <SharedEnum E>
QString enumText(E e)
{
    return QLatin1String(EnumMeta<E>::typeName) + QLatin1Char('.') + enumName(e);
}

template <SharedEnum E>
std::optional<E> enumFromName(QStringView name)
{
    for (const auto &m : EnumMeta<E>::members()) {
        if (name == QLatin1String(m.name))
            return m.value;
    }
    return std::nullopt;
}

// Wire code of a member (0 or empty for a value that is no member).
template <IntCodedEnum E>
int enumCode(E e)
{
    const auto *m = enumMember(e);
    return m ? m->code : 0;
}

template <TextCodedEnum E>
QString enumCode(E e)
{
    const auto *m = enumMember(e);
    return m ? QLatin1String(m->code) : QString();
}

// The member with this code, or none.
template <IntCodedEnum E>
std::optional<E> enumFromCode(int code)
{
    for (const auto &m : EnumMeta<E>::members()) {
        if (m.code == code)
            return m.value;
    }
    return std::nullopt;
}

template <TextCodedEnum E>
std::optional<E> enumFromCode(QStringView code)
{
    for (const auto &m : EnumMeta<E>::members()) {
        if (code == QLatin1String(m.code))
            return m.value;
    }
    return std::nullopt;
}

// Label of a member (empty when it has none). A label that is a translation
// key is shown through the translation table by the caller.
template <LabelledEnum E>
QString enumLabel(E e)
{
    const auto *m = enumMember(e);
    return m && m->label ? QString::fromUtf8(m->label) : QString();
}

} // namespace quorvi

// Declares the description of one shared enum; the member table is defined
// in a .cpp with QUORVI_ENUM_MEMBERS.
#define QUORVI_SHARED_ENUM(E, MemberRecord)                                                                 \
    template <>                                                                                              \
    struct EnumMeta<E> {                                                                                     \
        using Member = MemberRecord;                                                                         \
        static constexpr const char *typeName = #E;                                                          \
        static std::span<const Member> members();                                                            \
    };

#define QUORVI_ENUM_MEMBERS(E, ...)                                                                          \
    std::span<const EnumMeta<E>::Member> EnumMeta<E>::members()                                              \
    {                                                                                                        \
        static constexpr EnumMeta<E>::Member table[] = {__VA_ARGS__};                                        \
        return table;                                                                                        \
    }

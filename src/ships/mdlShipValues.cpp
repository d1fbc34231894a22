#include "ships/mdlShipValues.h"

#include "platform/ZorvError.h"
#include "tfiles/TxtValue.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace mdlShipValues {

namespace {

[[noreturn]] void RaiseNotNumber(int32_t field, const QString& source) {
    Raise(source, QStringLiteral("Value of field %1 is not a number.").arg(field));
}

// Being [[noreturn]] lets ToLong end on this call with no return statement after it.
[[noreturn]] void RaiseOutOfRange(int32_t field, const QString& source) {
    Raise(source, QStringLiteral("Value of field %1 is out of range.").arg(field));
}

// A field outside the line reads as empty.
bool IsEmpty(const QVariant& value) {
    return !value.isValid();
}

} // namespace

int32_t ModelError() {
    return platform::kObjectErrorBase + 100;
}

void Raise(const QString& source, const QString& description) {
    throw platform::ZorvError(ModelError(), source, description);
}

// An empty value reads 0.0 before ValueNumber is asked. Infinity and NaN are refused like text, so
// no caller ever receives a non-finite number.
double ToDouble(const QVariant& value, int32_t field, const QString& source) {
    if (IsEmpty(value))
        return 0.0;
    const std::optional<double> number = tfiles::ValueNumber(value);
    if (!number || !std::isfinite(*number))
        RaiseNotNumber(field, source);
    return *number;
}

int32_t ToLong(const QVariant& value, int32_t field, const QString& source) {
    if (IsEmpty(value))
        return 0;
    if (const std::optional<int32_t> number = tfiles::ValueLong(value))
        return *number;
    // This runs only when ValueLong failed. It raises "not a number" for text, and when it returns
    // the value is a finite number too large or small for 32 bits.
    ToDouble(value, field, source);
    RaiseOutOfRange(field, source);
}

int32_t ToCount(const QVariant& value, int32_t field, const QString& source) {
    const double number = ToDouble(value, field, source);
    // The fraction is checked on the double before ToLong, so 3.5 is refused instead of rounded.
    // 3.0 passes and yields 3, and an empty value passes as 0.
    if (number != std::trunc(number))
        Raise(source, QStringLiteral("Value of field %1 is not a whole number.").arg(field));
    return ToLong(value, field, source);
}

std::optional<int32_t> CountOf(const QVariant& value) {
    const std::optional<double> number = tfiles::ValueNumber(value);
    if (!number || *number != std::trunc(*number))
        return std::nullopt;
    return tfiles::ValueLong(value);
}

float ToSingle(const QVariant& value, int32_t field, const QString& source) {
    const double number = ToDouble(value, field, source);
    // Finite doubles beyond the float range, such as 1e39, would become infinity as floats, so
    // they raise instead.
    if (std::fabs(number) > FLT_MAX)
        RaiseOutOfRange(field, source);
    return static_cast<float>(number);
}

// Example: 3000000000 gives 2147483647, and -3000000000 gives -2147483648.
int32_t Saturate(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

} // namespace mdlShipValues

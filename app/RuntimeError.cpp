/*
 * Builds the message a RuntimeError carries: describe() joins object, interface and operation into
 * one place and words the text by kind, and the constructor passes it to std::runtime_error while
 * keeping each part for the accessors.
 */
#include "RuntimeError.h"

#include <cstdio>

namespace app {
namespace {

std::string describe(RuntimeError::Kind kind, const std::string& object, const std::string& interface,
                     const std::string& operation, std::int32_t status) {
    const std::string where = object + " (" + interface + ") " + operation;
    switch (kind) {
    case RuntimeError::Kind::propertyFailed: {
        char code[16];
        // %#010x gives unsigned hex with a 0x prefix, ten characters in all, so -1 prints as
        // 0xffffffff and 5 as 0x00000005.
        std::snprintf(code, sizeof code, "%#010x", static_cast<unsigned>(status));
        return "run-time error: " + where + " failed with status " + code;
    }
    case RuntimeError::Kind::overflow:
        return "run-time error: overflow in " + where;
    case RuntimeError::Kind::floatingPoint:
        return "run-time error: floating-point error in " + where;
    }
    return "run-time error in " + where;
}

} // namespace

RuntimeError::RuntimeError(Kind kind, std::string object, std::string interface, std::string operation,
                           std::int32_t status)
    : std::runtime_error(describe(kind, object, interface, operation, status)), kind_(kind),
      object_(std::move(object)), interface_(std::move(interface)), operation_(std::move(operation)),
      status_(status) {}

} // namespace app

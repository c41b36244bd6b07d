#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace app {

// The run-time errors that leave an event handler for the forms layer. The handler has no
// error handling of its own; the forms layer reports the error and ends the program.
class RuntimeError : public std::runtime_error {
public:
    enum class Kind { propertyFailed, overflow, floatingPoint };

    RuntimeError(Kind kind, std::string object, std::string interface, std::string operation,
                 std::int32_t status = 0);

    Kind kind() const { return kind_; }
    const std::string& object() const { return object_; }
    const std::string& interface() const { return interface_; }
    const std::string& operation() const { return operation_; }
    std::int32_t status() const { return status_; }

private:
    Kind kind_;
    std::string object_;
    std::string interface_;
    std::string operation_;
    std::int32_t status_;
};

} // namespace app

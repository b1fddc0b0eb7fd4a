#pragma once

#include <utility>

namespace qb {

// Puts a replaceable function (an opener, a starter) in place for the life of a scope and the
// previous one back after it; `Set` installs a function and returns the one it replaced.
template <typename Function, Function (*Set)(Function)>
class ScopedReplacement {
public:
    explicit ScopedReplacement(Function replacement) : previous_(Set(std::move(replacement))) {}
    ~ScopedReplacement() { Set(std::move(previous_)); }
    ScopedReplacement(const ScopedReplacement&) = delete;
    ScopedReplacement& operator=(const ScopedReplacement&) = delete;

private:
    Function previous_;
};

}  // namespace qb

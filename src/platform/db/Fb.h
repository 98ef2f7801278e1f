#pragma once
// Internal: access to the Firebird OO API shared by the database layer's sources.
#include "platform/db/Error.h"
#include <firebird/Interface.h>
#include <utility>

namespace db::fb
{

Firebird::IMaster *master();
Firebird::IUtil *util();
Firebird::IProvider *provider();

// A throwing status owned for the duration of a call sequence.
class Status
{
public:
    Status() : w_(master()->getStatus()) {}
    ~Status() { w_.dispose(); }
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;
    Firebird::ThrowStatusWrapper *operator&() { return &w_; }
    Firebird::ThrowStatusWrapper *get() { return &w_; }

private:
    Firebird::ThrowStatusWrapper w_;
};

// A status that only records failures, for cleanup paths that must not throw.
class QuietStatus
{
public:
    QuietStatus() : w_(master()->getStatus()) {}
    ~QuietStatus() { w_.dispose(); }
    QuietStatus(const QuietStatus &) = delete;
    QuietStatus &operator=(const QuietStatus &) = delete;
    Firebird::CheckStatusWrapper *operator&() { return &w_; }
    bool failed() const { return (w_.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }

private:
    Firebird::CheckStatusWrapper w_;
};

// A db::Error with the message, gds codes and SQL code of a status vector.
Error toError(const Firebird::IStatus *status, const QString &context = {});

// Runs `f`, turning Firebird exceptions into db::Error.
template <typename F> decltype(auto) guard(F &&f)
{
    try {
        return std::forward<F>(f)();
    } catch (const Firebird::FbException &e) {
        throw toError(e.getStatus());
    }
}

} // namespace db::fb

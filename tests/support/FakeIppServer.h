#pragma once
// A print service on loopback that has no queue at all: every request is answered with the status a print
// service gives for a queue it does not know ("client-error-not-found").
#include <QString>

#include <memory>

class FakeIppServer
{
public:
    FakeIppServer();
    ~FakeIppServer();
    FakeIppServer(const FakeIppServer &) = delete;
    FakeIppServer &operator=(const FakeIppServer &) = delete;

    // "127.0.0.1:<port>", as the print client is pointed at a server.
    QString address() const;
    int requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

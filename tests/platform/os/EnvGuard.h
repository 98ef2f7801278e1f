#pragma once
#include <QByteArray>
#include <cstdlib>

// Sets an environment variable for one test and restores it afterwards.
class EnvGuard
{
public:
    EnvGuard(const char *name, const QByteArray &value) : name_(name)
    {
        had_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvGuard()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    const char *name_;
    QByteArray old_;
    bool had_ = false;
};

#pragma once
// Runs the PIX client's calls off the window thread, one at a time, and hands each result back on the
// thread of the receiver.

#include "platform/pix/PixClient.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace pix
{

class PixWorker : public QObject
{
public:
    explicit PixWorker(std::unique_ptr<PixClient> client, QObject *parent = nullptr);
    ~PixWorker() override; // waits for a call still running

    // Runs job(client) on the worker thread; done(result) then runs on this object's thread, unless this
    // object is gone by then.
    void run(std::function<CallResult(PixClient &)> job, std::function<void(const CallResult &)> done);
    bool busy() const { return running_ > 0; }
    // Blocks until the running call, if any, has ended (its result still arrives through the event loop).
    void waitForDone();

private:
    std::unique_ptr<PixClient> client_;
    QThreadPool pool_;
    int running_ = 0;
};

} // namespace pix

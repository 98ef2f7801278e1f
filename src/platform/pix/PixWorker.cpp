#include "platform/pix/PixWorker.h"

namespace pix
{

PixWorker::PixWorker(std::unique_ptr<PixClient> client, QObject *parent) : QObject(parent), client_(std::move(client))
{
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
}

PixWorker::~PixWorker()
{
    pool_.waitForDone();
}

void PixWorker::waitForDone()
{
    pool_.waitForDone();
}

void PixWorker::run(std::function<CallResult(PixClient &)> job, std::function<void(const CallResult &)> done)
{
    ++running_;
    PixClient *client = client_.get();
    QPointer<PixWorker> self(this);
    pool_.start([client, self, job = std::move(job), done = std::move(done)]() mutable {
        CallResult result = job(*client);
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, result = std::move(result), done = std::move(done)] {
                if (!self)
                    return;
                --self->running_;
                done(result);
            },
            Qt::QueuedConnection);
    });
}

} // namespace pix

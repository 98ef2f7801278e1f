#pragma once
#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

// A pseudo-terminal pair: the code under test opens slavePath() like a serial device; the test
// reads and writes the master side. The slave stays open here too, so the pair never hangs up.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    QString slavePath() const { return slavePath_; }
    int masterFd() const { return master_; }
    // Everything the slave side wrote, read within `timeoutMs` until `expected` bytes arrived.
    QByteArray readMaster(qsizetype expected, int timeoutMs = 5000);
    void writeMaster(const QByteArray &data);

private:
    int master_ = -1;
    int slaveKeep_ = -1;
    QString slavePath_;
};

// A scale on a pseudo-terminal, answering from its own thread.
//   Request mode: answers every ENQ with the scripted frame (or stays silent).
//   Continuous mode: sends the scripted frame every few milliseconds.
class ScaleSimulator
{
public:
    enum Mode { Request, Continuous };
    explicit ScaleSimulator(Mode mode);
    ~ScaleSimulator();

    QString slavePath() const { return pty_.slavePath(); }
    // The frame sent in answer; an empty frame means silence.
    void setAnswer(const QByteArray &frame);
    int requestsSeen() const { return requests_.load(); }

private:
    void run();

    PtyPair pty_;
    Mode mode_;
    std::mutex mutex_;
    QByteArray answer_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

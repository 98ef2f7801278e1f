#pragma once
#include "platform/ui/DialogTypes.h"
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;

namespace ui
{

// One box or dialog that went through the dialog layer while a script was active.
struct BoxRecord {
    BoxSpec spec;
    bool unexpected = false;      // no matching answer was queued
    int result = mrNone;          // what the code received (a ModalResult or a dialog code)
    std::optional<QString> input; // text an input box returned (never kept for a password box)
};

// Answers the boxes and modal dialogs of the code under test, so that tests drive whole flows.
// Creating a script activates it (scripts nest; the newest one answers); destroying it deactivates it.
// While active, no message or input box is shown: each takes the next queued answer and is recorded.
// A box that finds no answer of its kind is recorded as unexpected and answered with its escape
// (or default) button, an input box as cancelled, a dialog as rejected, so a test never blocks.
class DialogScript
{
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    // The next message box returns `result`.
    DialogScript &answer(ModalResult result);
    // The next input box returns `text` as if typed and confirmed.
    DialogScript &answerInput(const QString &text);
    // The next input box is cancelled.
    DialogScript &cancelInput();
    // The next modal dialog is shown for real; `onShown` runs once it is on screen and should
    // fill fields and accept or reject it. A dialog still open `timeoutMs` later is rejected and
    // recorded as unexpected.
    DialogScript &onDialog(std::function<void(QDialog &)> onShown, int timeoutMs = 5000);
    // The next modal dialog is not shown; execDialog returns `code` at once.
    DialogScript &answerDialog(int code);

    const std::vector<BoxRecord> &records() const { return records_; }
    std::vector<BoxRecord> unexpected() const;
    bool hasUnexpected() const;
    // Answers queued but not used yet.
    int pending() const { return static_cast<int>(answers_.size()); }
    // The last recorded box; empty spec when none.
    BoxRecord last() const;

    static DialogScript *active();
    // Called for every unexpected box of any script (a test support can turn it into a test failure).
    static void setUnexpectedHandler(std::function<void(const BoxRecord &)> handler);

    // Used by the dialog layer.
    struct Answer {
        BoxSpec::Kind kind;
        int result = mrNone;
        std::optional<QString> input;
        std::function<void(QDialog &)> onShown;
        int timeoutMs = 5000;
    };
    // Takes the next answer when it is of `kind`; otherwise records nothing and returns nullopt.
    std::optional<Answer> take(BoxSpec::Kind kind);
    BoxRecord &record(BoxRecord record);
    BoxRecord &recordAt(size_t index) { return records_.at(index); }
    void reportUnexpected(const BoxRecord &record);

private:
    std::deque<Answer> answers_;
    std::vector<BoxRecord> records_;
};

} // namespace ui

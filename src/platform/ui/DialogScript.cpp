#include "platform/ui/DialogScript.h"
#include <QDebug>

namespace ui
{

namespace
{

std::vector<DialogScript *> &stack()
{
    static std::vector<DialogScript *> s;
    return s;
}

std::function<void(const BoxRecord &)> &unexpectedHandler()
{
    static std::function<void(const BoxRecord &)> h;
    return h;
}

const char *kindName(BoxSpec::Kind kind)
{
    switch (kind) {
    case BoxSpec::Kind::Message:
        return "message box";
    case BoxSpec::Kind::Input:
        return "input box";
    case BoxSpec::Kind::Dialog:
        return "dialog";
    }
    return "box";
}

} // namespace

DialogScript::DialogScript()
{
    stack().push_back(this);
}

DialogScript::~DialogScript()
{
    auto &s = stack();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

DialogScript *DialogScript::active()
{
    return stack().empty() ? nullptr : stack().back();
}

void DialogScript::setUnexpectedHandler(std::function<void(const BoxRecord &)> handler)
{
    unexpectedHandler() = std::move(handler);
}

DialogScript &DialogScript::answer(ModalResult result)
{
    answers_.push_back({BoxSpec::Kind::Message, result, std::nullopt, {}, 0});
    return *this;
}

DialogScript &DialogScript::answerInput(const QString &text)
{
    answers_.push_back({BoxSpec::Kind::Input, mrOk, text, {}, 0});
    return *this;
}

DialogScript &DialogScript::cancelInput()
{
    answers_.push_back({BoxSpec::Kind::Input, mrCancel, std::nullopt, {}, 0});
    return *this;
}

DialogScript &DialogScript::onDialog(std::function<void(QDialog &)> onShown, int timeoutMs)
{
    answers_.push_back({BoxSpec::Kind::Dialog, mrNone, std::nullopt, std::move(onShown), timeoutMs});
    return *this;
}

DialogScript &DialogScript::answerDialog(int code)
{
    answers_.push_back({BoxSpec::Kind::Dialog, code, std::nullopt, {}, 0});
    return *this;
}

std::optional<DialogScript::Answer> DialogScript::take(BoxSpec::Kind kind)
{
    if (answers_.empty() || answers_.front().kind != kind)
        return std::nullopt;
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

BoxRecord &DialogScript::record(BoxRecord record)
{
    records_.push_back(std::move(record));
    return records_.back();
}

void DialogScript::reportUnexpected(const BoxRecord &record)
{
    // The prompt of a password box is no secret; what is typed into it is never part of a record.
    qWarning().noquote() << "Unanswered" << kindName(record.spec.kind)
                         << "while a dialog script is active:" << record.spec.caption << "|" << record.spec.text
                         << record.spec.dialogName;
    if (unexpectedHandler())
        unexpectedHandler()(record);
}

std::vector<BoxRecord> DialogScript::unexpected() const
{
    std::vector<BoxRecord> out;
    for (const auto &r : records_)
        if (r.unexpected)
            out.push_back(r);
    return out;
}

bool DialogScript::hasUnexpected() const
{
    return std::any_of(records_.begin(), records_.end(), [](const BoxRecord &r) { return r.unexpected; });
}

BoxRecord DialogScript::last() const
{
    return records_.empty() ? BoxRecord{} : records_.back();
}

} // namespace ui

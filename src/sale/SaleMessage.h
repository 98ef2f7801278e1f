#pragma once
// A message that a sale rule wants shown. Rules return them as data and never show a box themselves, so a
// caller decides when to show it (and a test can read it); show() puts it through the dialog layer.
#include <QString>

namespace sale
{

struct SaleMessage {
    enum class Kind { Warning, Information, Error };
    Kind kind = Kind::Warning;
    QString caption; // "::: Aviso :::", "Aviso do Sistema"; empty: the standard title of the kind
    QString text;

    static SaleMessage aviso(const QString &text); // warning box titled "::: Aviso :::"
    static SaleMessage warning(const QString &text) { return {Kind::Warning, {}, text}; }
    static SaleMessage information(const QString &text) { return {Kind::Information, {}, text}; }
    static SaleMessage error(const QString &text, const QString &caption = {}) { return {Kind::Error, caption, text}; }

    bool operator==(const SaleMessage &) const = default;
};

// Shows the message with an OK button through the dialog layer.
void show(const SaleMessage &message);

} // namespace sale

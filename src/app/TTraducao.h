#pragma once
// Portuguese texts for the titles and buttons of the standard boxes, for the whole run.
#include <QString>
#include <QTranslator>

namespace app
{

class TTraducao : public QTranslator
{
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    // Installs the replacements in the application (once; later calls do nothing).
    static void ChangeValues();
    // The replacement of a standard text; empty when it has none.
    static QString replacement(const QString &standardText);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace app

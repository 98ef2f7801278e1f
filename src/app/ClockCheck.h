#pragma once
// The clock check against the time service (Sincronizar_Data_Hora).
#include <QDateTime>
#include <QString>

namespace app
{

// What the check does with one answer of the service.
struct ClockDecision {
    bool setClock = false;    // the workstation is behind the server
    bool showMessage = false; // ... and on another date
    QString message;
    QDateTime server;
};

// The answer is "dd/mm/yyyy HH:mm:ss"; anything else, or a workstation ahead of or equal to the server,
// changes nothing.
ClockDecision decideClock(const QDateTime &now, const QString &answer);

class TFormPrincipal;

class ClockCheck
{
public:
    explicit ClockCheck(TFormPrincipal &F) : F(F) {}
    // Asks the time service and sets the workstation clock when it is behind. The clock is only set from
    // an answer that came over a verified connection; a clock that cannot be set is logged and the
    // operator told. Every other failure is silent.
    void run();

private:
    TFormPrincipal &F;
};

} // namespace app

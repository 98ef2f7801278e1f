#include "salesforce/Ciclo.h"

#include "platform/os/QuitSignals.h"
#include "salesforce/Log.h"
#include "salesforce/SincRegras.h"

namespace salesforce
{

namespace
{

// Clears the flags and enables the buttons however the work ends.
class Liberar
{
public:
    Liberar(bool &ocupado, const Ciclo::Passos &passos, bool automatico)
        : ocupado_(ocupado), passos_(passos), automatico_(automatico)
    {
    }
    ~Liberar()
    {
        ocupado_ = false;
        try {
            if (automatico_ && passos_.automatico)
                passos_.automatico(false);
            if (automatico_ && passos_.botoes)
                passos_.botoes(true);
        } catch (...) {
        }
    }

private:
    bool &ocupado_;
    const Ciclo::Passos &passos_;
    bool automatico_;
};

} // namespace

void Ciclo::Timer1Timer()
{
    if (ocupado_)
        return;
    ocupado_ = true;
    {
        Liberar liberar(ocupado_, passos_, true);
        log_.guard([&] {
            if (passos_.automatico)
                passos_.automatico(true);
            if (passos_.botoes)
                passos_.botoes(false);
        });
        log_.tela(log_.dataHora() + QStringLiteral(" ** Posição codigo 2767 **"));
        log_.progresso(QStringLiteral(" ** Posição codigo 2767 **"));
        const QDateTime agora = log_.agora();
        const QString hora = agora.toString(QStringLiteral("HH:mm:ss"));
        switch (pausaDoCiclo(agora)) {
        case Pausa::FimDeSemana:
            log_.tela(log_.dataHora() + QStringLiteral(" *** parado *** ") + hora);
            return;
        case Pausa::Noite:
            log_.tela(log_.dataHora() + QStringLiteral(" *** parado *** ") + hora);
            log_.progresso(QStringLiteral(" *** parado *** ") + hora);
            break;
        case Pausa::Nenhuma:
            log_.tela(log_.dataHora() + QStringLiteral(" ** Posição codigo 2783 **"));
            log_.progresso(QStringLiteral(" ** Posição codigo 2783 **"));
            log_.tela(log_.dataHora() + QStringLiteral(" - Processou ") + hora);
            log_.progresso(QStringLiteral(" - Processou ") + hora);
            if (!pronto())
                break; // the next cycle tries again
            // Each step in its own guard: a failure of one is logged and the others still run. Once the
            // program is asked to end, no further step starts.
            for (const auto *passo : {&passos_.exportar, &passos_.verificar, &passos_.importar})
                if (*passo && !os::quitRequested())
                    log_.guard(*passo);
            break;
        }
    }
    log_.tela(QStringLiteral("Finalizou Sincronismo - Posição codigo 2099 **"));
    log_.progresso(QStringLiteral(" ** Finalizou Sincronismo - Posição codigo 2099 **"));
}

bool Ciclo::executar(const std::function<void()> &operacao)
{
    if (ocupado_)
        return false;
    ocupado_ = true;
    Liberar liberar(ocupado_, passos_, false);
    if (pronto())
        log_.guard(operacao);
    return true;
}

bool Ciclo::pronto()
{
    if (!passos_.preparar)
        return true;
    bool ok = false;
    log_.guard([&] { ok = passos_.preparar(); });
    return ok;
}

} // namespace salesforce

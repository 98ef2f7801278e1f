#pragma once
// The five-minute synchronisation cycle and the busy flag shared with the buttons: export, order check
// and order import, each in its own guard, with the pauses at the weekend and at night.
#include <functional>

namespace salesforce
{

class Log;

class Ciclo
{
public:
    struct Passos {
        std::function<void()> exportar;       // master-data export
        std::function<void()> verificar;      // order check
        std::function<void()> importar;       // import of the listed orders
        std::function<void(bool)> botoes;     // enables or disables "Verificar Pedidos" and "Exportar p/ FV"
        std::function<void(bool)> automatico; // the unattended mode of the transport and the order work
        // Before the work of a cycle or a button: a fresh web client for the cycle, and the database
        // attachment checked (reconnected when lost). False: nothing can be done now (already logged).
        std::function<bool()> preparar;
    };

    Ciclo(Log &log, Passos passos) : log_(log), passos_(std::move(passos)) {}

    // A cycle, or an operation started from a button, is running.
    bool ocupado() const { return ocupado_; }

    // One tick of the cycle timer; does nothing while something runs.
    void Timer1Timer();
    // Runs an operation of a button unless something runs; its errors are logged. False when it did not
    // run.
    bool executar(const std::function<void()> &operacao);

private:
    bool pronto();
    Log &log_;
    Passos passos_;
    bool ocupado_ = false;
};

} // namespace salesforce

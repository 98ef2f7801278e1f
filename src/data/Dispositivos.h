#pragma once
// The two devices of the counter, owned for the whole run as the main window owned them: the receipt
// printer (with the cash drawer behind it) and the serial scale. Also where their model and port come
// from, and the two drawer services the keyboard map and the printouts call.
#include "platform/devices/Scale.h"
#include "platform/print/PosPrinter.h"
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace ini
{
class IniFile;
}

namespace data
{

struct Dispositivos {
    Dispositivos();
    ~Dispositivos();
    print::PosPrinter &PosPrinter() { return *posPrinter; }
    devices::Scale &ACBrBAL1() { return *balanca; }
    // Why the last activation of the scale failed; empty after one that worked or after Desativar.
    QString erroAtivacaoBalanca;
    // Both devices closed and set back to their defaults (tests, and the end of the run).
    void reset();

private:
    std::unique_ptr<print::PosPrinter> posPrinter;
    std::unique_ptr<devices::Scale> balanca;
};
// The devices of the process.
Dispositivos &dispositivos();

// What the printer set-up learns from the machine; tests replace it.
struct DeviceHooks {
    std::function<QStringList()> portasSeriais; // empty: the serial ports of the machine
    std::function<QStringList()> impressoras;   // empty: the print queues of the system
    std::function<QString()> impressoraPadrao;  // empty: the system's default print queue
};
DeviceHooks &deviceHooks();
QStringList portasSeriais();
QStringList impressorasInstaladas();

// CONF.INI of the workstation and the program folder (the data module's when there is one).
QString confIniPath();
QString pastaPrograma();

// Model index and port of the receipt printer. IMP_CONFIG "EMPRESA": the company's IMP_MODELO and
// IMP_PORTA; otherwise CONF.INI PosPrinter Modelo and Porta, read at each call so a saved setting applies
// to the next printout. An empty or unreadable model leaves the printer's model as it is.
struct ImpressoraConfigurada {
    std::optional<int> modelo;
    QString porta;
};
ImpressoraConfigurada impressoraConfigurada();

// Port options for a printer port: Windows port names from CONF.INI [Portas], and the installed queues
// when the port is a bare queue name (the default printer's name, as the printer set-up stores it).
print::PortOptions opcoesPorta(const QString &porta, const ini::IniFile &conf);

// Sets the configured model and port on the shared printer and activates it. Throws on any failure.
void ativarImpressoraConfigurada();

// Opens the cash drawer. Never raises; a failure is only logged, the sale goes on.
void Abrir_Gaveta();
// Partial cut, then the drawer, on the configured printer. Never raises; a failure is only logged.
void Cortar_Papel();

// A device failure in the log file (Logs/zuk.log) under the current position marker; with `gravarNoBanco`
// also as an ERROS row.
void registrarFalhaDispositivo(const QString &oque, const QString &erro, bool gravarNoBanco = false);
// The operator's text of a device error.
QString textoDoErro(const std::exception &e);
// The same with the system's own words, when the error has them: what the log keeps.
QString textoDoErroParaLog(const std::exception &e);

} // namespace data

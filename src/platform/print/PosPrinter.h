#pragma once
#include "CodePage.h"
#include "Port.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace print
{

// Receipt printer models, in the order their index is stored (CONF.INI PosPrinter Modelo,
// EMPRESA.IMP_MODELO). Never reorder: index 1 must stay ppEscPosEpson, index 2 ppEscBematech.
enum class PosModel {
    ppTexto,
    ppEscPosEpson,
    ppEscBematech,
    ppEscDaruma,
    ppEscVox,
    ppEscDiebold,
    ppEscEpsonP2,
    ppCustomPos,
    ppEscPosStar,
    ppEscZJiang,
    ppEscGPrinter,
    ppEscDatecs,
    ppEscSunmi,
    ppExterno,
};
constexpr int kPosModelCount = 14;

// The 14 model names, index 0 first, as the model list shows them.
const QStringList &posModelNames();
// Throws std::out_of_range for an index outside the list.
PosModel posModelFromIndex(int index);

// Command sets we speak. Each model uses the nearest one:
//   EscPos  (ESC/POS): ppEscPosEpson, ppEscEpsonP2, ppCustomPos, ppEscPosStar (in its ESC/POS emulation),
//           ppEscZJiang, ppEscGPrinter, ppEscDatecs, ppEscSunmi, ppEscVox, ppEscDiebold;
//   EscBema (the Bematech command set): ppEscBematech, ppEscDaruma;
//   Text    (plain text, no commands at all): ppTexto, ppExterno.
enum class PosFamily { Text, EscPos, EscBema };
PosFamily posFamily(PosModel model);

// ESC/POS receipt printer on one of our ports.
//
// Tags in printed text (case ignored), decoded into the family's commands:
//   "</abre_gaveta>" drawer 1 pulse        "</corte_total>" full cut      "</corte_parcial>" partial cut
//   "<n>" "</n>"  bold on/off                "<e>" "</e>" expanded (double width) on/off
//   "<a>" "</a>"  double height on/off       "<c>" "</c>" condensed on/off
//   "<s>" "</s>"  underline on/off           "</ce>" centre, "</ad>" right, "</ae>" left alignment
//   "</fn>" back to plain characters         "</zera>" re-initialise the printer
//   "</lf>" a line feed
// Any other "<...>" is printed as it stands (a "<" in data is never lost). On the Text family the
// tags produce nothing, so cut and drawer are not available there.
// Lines: each line of the text ends with a line feed, except a line that holds nothing but tags
// (a lone "</abre_gaveta>" opens the drawer without feeding paper).
class PosPrinter
{
public:
    PosPrinter();
    ~PosPrinter();

    void setModelo(PosModel model) { model_ = model; }
    void setModelo(int index) { model_ = posModelFromIndex(index); }
    PosModel modelo() const { return model_; }
    // A new port on an active printer closes the old one first (its failure is thrown), so the
    // next ativar() opens the new port instead of printing on the old one.
    void setPorta(const QString &port);
    QString porta() const { return port_; }
    void setPortOptions(const PortOptions &options) { options_ = options; }
    // Table the printer is switched to at activation (Cp850 by default).
    void setPaginaCodigo(CodePage page) { codePage_ = page; }
    CodePage paginaCodigo() const { return codePage_; }
    // Line spacing in printer dots (n/180 or n/203 inch, the printer's unit); 0 keeps its default.
    void setEspacoEntreLinhas(int dots) { lineSpacing_ = dots; }

    // Opens the port and initialises the printer. Activating an active printer does nothing.
    void ativar();
    // Closes the port (a queued job is sent now). Throws when that fails; the printer is inactive anyway.
    void desativar();
    bool ativo() const { return bool(open_); }

    // Each throws PortError on a failed write and when the printer is not active.
    void imprimir(const QString &text);
    void cortarPapel(bool parcial = true);
    void abrirGaveta();

    // The bytes, without touching the port.
    QByteArray comandoInicializar() const;
    QByteArray comandoCorte(bool parcial) const;
    QByteArray comandoGaveta() const;
    QByteArray codificar(const QString &text) const;

private:
    void send(const QByteArray &bytes);

    PosModel model_ = PosModel::ppEscPosEpson;
    QString port_;
    PortOptions options_;
    CodePage codePage_ = CodePage::Cp850;
    int lineSpacing_ = 0;
    std::unique_ptr<Port> open_;
};

} // namespace print

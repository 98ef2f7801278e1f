#pragma once
// The cash dialog's rules: till opening ("AB"), supply ("SU"), withdrawal ("SA") with their SUPRI_SANG rows
// and slips, and the serial-number pick ("NSERIE"). TFrSupri_Sang is the thin window over SupriSang.
#include "platform/text/Money.h"
#include <QDate>
#include <QStringList>
#include <QTime>
#include <functional>
#include <vector>

namespace print
{
class MatrixReport;
}

namespace printing
{

// Variables declared with the till dialog.
struct CaixaVars {
    QString vDataAbertura;  // opening date of the operator's till as last read from CONTROLE.INI
    QString vVisualizarImp; // "S": the till dialogs' printouts go to a preview
};
CaixaVars &caixa();

struct SerieRow {
    QString COD_PROD;
    QString NSERIE;
    QDate DT_COMPRA;
    QString NF_COMPRA;
};

class SupriSang
{
public:
    // Where the slips go; tests and the window replace what they need.
    struct Saidas {
        std::function<void(const QString &texto)> imprimirMemo;     // ESC/POS text; default: CONF.INI's printer
        std::function<void(print::MatrixReport &)> fecharRelatorio; // default: report.Fechar()
        std::function<void()> cortarPapel;                          // default: Cortar_Papel
    };

    enum class Campo { Nenhum, ValorAbertura, HistoricoSup, ValorSup, HistoricoSan, ValorSan, GradeSerie, OK };

    explicit SupriSang(Saidas saidas = {});

    // FormShow: mode from vModoSupri_Sang, date and time now, operator, NCAIXA and VISUALIZAR_IMP.
    void FormShow();

    QString modo;
    QDate data;
    QTime hora;
    QString codFunc;
    QString nomeFunc;
    QString nCaixa;
    bool mostrarCaixa = true; // T_FECH_ZUK_CAIXA not "NAO"
    Campo foco = Campo::Nenhum;

    // Fields as typed.
    QString valorAbertura;
    QString historicoSup;
    QString valorSup;
    QString historicoSan;
    QString valorSan;
    void setHistoricoSup(const QString &t) { historicoSup = t.toUpper(); }
    void setHistoricoSan(const QString &t) { historicoSan = t.toUpper(); }

    // "OK": true when the dialog closes (the movement is recorded). A refused check, or a failed insert,
    // shows its box and keeps the dialog open with nothing written.
    bool BTOKClick();
    text::Money valor() const { return valor_; }
    int idGravado() const { return idGravado_; }

    // The slips.
    QStringList ImprimirComprovante_MEMO() const;                // the text lines, tags included
    void ImprimirComprovante(print::MatrixReport &report) const; // composes the matrix slip

    // Serial-number pick.
    std::vector<SerieRow> series;
    int serieAtual = -1;
    void filtrarSeries(const QString &filtro);
    void Utilizar(); // vNumSerie := the current row's NSERIE (empty without rows)
    void Sair();     // vNumSerie emptied

private:
    QString &campoValor();
    Campo campoValorId() const;
    bool imprimir();
    QString tipo() const;
    QString historico() const;

    Saidas saidas_;
    text::Money valor_;
    int idGravado_ = 0;
};

// Shows the cash dialog modally in the mode already set in vModoSupri_Sang.
void abrirSupriSang();

} // namespace printing

#pragma once
// The tab "Enviar Servidor": the export's choices, its progress bars with their remaining-count labels and
// its memos. The export itself is Exportacao; this tab only shows it and hands it the choices.
#include "salesforce/Exportacao.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace salesforce
{

class TabExportar
{
public:
    // Builds the controls on the two pages of the tab, which own them: `progresso` (always shown) and
    // `exportar` (the sub-tab "Exportar", support mode only).
    TabExportar(Exportacao &exportacao, QWidget *progresso, QWidget *exportar);

    // Copies the choices of the tab into the export (before each run).
    void lerEscolhas();
    // After a run: the export un-chooses "Primeira Sincronização" once it is done.
    void aposEnvio();
    // Support mode: shows its controls and unticks "Clientes" and "Produto".
    void ativarSuporte();
    // The three progress bars to 0 (button "Exportar p/ FV").
    void zerarBarras();
    // Empties the three remaining-count labels (window start).
    void limparContadores();

    QPushButton *Button9 = nullptr; // "Enviar Servidor"
    QCheckBox *CBClientes = nullptr;
    QCheckBox *CBProduto = nullptr;
    QGroupBox *GroupBox2 = nullptr; // "Modo Suporte ATIVADO"
    QRadioButton *RBAlterado = nullptr;
    QRadioButton *RBTodos = nullptr;
    QRadioButton *RBPrimeiraSinc = nullptr;
    QProgressBar *ProgressBarCliente = nullptr;
    QProgressBar *ProgressBarProduto = nullptr;
    QProgressBar *ProgressBarPreco = nullptr;
    QLabel *lbl_num_clientes = nullptr;
    QLabel *lbl_num_produtos = nullptr;
    QLabel *lbl_num_precos = nullptr;
    QPlainTextEdit *MemoClientes = nullptr;
    QPlainTextEdit *Memoproduto = nullptr;
    QPlainTextEdit *MemoPreco = nullptr;
    QPlainTextEdit *MemoRetorno = nullptr;

    // The view hooks of the export bound to these controls; the caller adds the tab switches.
    ExportacaoView view();

private:
    void progresso(ExportacaoView::Barra barra, int posicao, int maximo);

    Exportacao &exportacao_;
};

} // namespace salesforce

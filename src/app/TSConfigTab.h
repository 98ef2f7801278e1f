#pragma once
// The controls of the configuration tab "Config" (receipt printer, scale, PIX side), built inside the main
// window's TSConfig page. The rules live in ConfigImpressora and ConfigBalanca; this class only copies the
// controls into their page values and back.
#include "app/ConfigBalanca.h"
#include "app/ConfigImpressora.h"
#include <QObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace app
{

class TFormPrincipal;

class TSConfigTab : public QObject
{
    Q_OBJECT
public:
    // Builds the controls in F.TSConfig and takes over F.Configurar_IMPNF_CREATE.
    explicit TSConfigTab(TFormPrincipal &F);

    void Configurar_IMPNF_CREATE();
    void TSConfigShow();
    void GravarINI(); // Button7
    void GravarPix(); // Button11
    void TSBalancaShow();
    void btnConectarClick();
    void btnDesconectarClick();
    void btnLerPesoClick();
    void SbArqLogClick();

    QTabWidget *PageControl1 = nullptr;
    QWidget *TSImpressora = nullptr;
    QWidget *TSBalanca = nullptr;
    QWidget *TabSheet1 = nullptr;

    // "Impressora"
    QComboBox *cbxModelo = nullptr;
    QComboBox *cbxPorta = nullptr;
    QCheckBox *CBImpMemo = nullptr;
    QPushButton *Button7 = nullptr;  // "Gravar Conf.ini"
    QPushButton *Button8 = nullptr;  // "Sair"
    QLabel *LabelAvisoIni = nullptr; // ZUK.ini with the database password readable by others

    // "Balança"
    QComboBox *cmbBalanca = nullptr;
    QComboBox *cmbPortaSerial = nullptr;
    QComboBox *cmbBaudRate = nullptr;
    QComboBox *cmbDataBits = nullptr;
    QComboBox *cmbHandShaking = nullptr;
    QComboBox *cmbParity = nullptr;
    QComboBox *cmbStopBits = nullptr;
    QLineEdit *edLog = nullptr;
    QToolButton *SbArqLog = nullptr;
    QLineEdit *edtTimeOut = nullptr;
    QPushButton *btnConectar = nullptr;
    QPushButton *btnLerPeso = nullptr;
    QPushButton *btnDesconectar = nullptr;
    QPushButton *Button10 = nullptr; // "Sair"
    QLabel *sttPeso = nullptr;
    QLabel *sttResposta = nullptr;
    QPlainTextEdit *MemoStatus = nullptr; // the status of a reading, kept hidden

    // "Pagamento Pix"
    QComboBox *CBPIX = nullptr;
    QPushButton *Button11 = nullptr; // "Gravar Conf.ini"
    QPushButton *Button12 = nullptr; // "Sair"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildImpressora();
    void buildBalanca();
    void buildPix();
    PaginaImpressora lerImpressora() const;
    void mostrarImpressora(const PaginaImpressora &p);
    PaginaBalanca lerBalanca() const;
    void mostrarBalanca(const PaginaBalanca &p);
    // The controls into the page, one rule on it, the page back into the controls.
    void naImpressora(void (*regra)(PaginaImpressora &));
    void naBalanca(void (*regra)(PaginaBalanca &));

    TFormPrincipal &F;
    PaginaBalanca balanca_; // the read-outs and button states between clicks
};

} // namespace app

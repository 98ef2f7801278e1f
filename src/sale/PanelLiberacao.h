#pragma once
// The supervisor release panel of the main window: "Senha:" and the masked field EDSenha. Thin: it
// reports entering, leaving and Enter; LiberacaoPreco decides. The typed password is handed over once and
// the field is cleared at once, so it is never kept on screen.
#include <QFrame>

class QLabel;
class QLineEdit;

namespace sale
{

class PanelLiberacao : public QFrame
{
    Q_OBJECT
public:
    explicit PanelLiberacao(QWidget *parent = nullptr);
    // The field's filter is removed first: the field, destroyed with the panel, must not reach it then.
    ~PanelLiberacao() override;

    QLineEdit *EDSenha() const { return edSenha_; }
    // Shows the panel and puts the focus in the password field.
    void abrir();
    void fechar();

signals:
    void entrou(); // the field got the focus (Caps Lock off, vDescLiberado "N", row remembered)
    void saiu();   // the field lost the focus (Caps Lock on)
    void senhaInformada(const QString &senha); // Enter; the field is already empty

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label_ = nullptr;
    QLineEdit *edSenha_ = nullptr;
};

} // namespace sale

#include "sale/PanelLiberacao.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace sale
{

PanelLiberacao::PanelLiberacao(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelLiberacao"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(this);
    label_ = new QLabel(QStringLiteral("Senha:"), this);
    edSenha_ = new QLineEdit(this);
    edSenha_->setObjectName(QStringLiteral("EDSenha"));
    edSenha_->setEchoMode(QLineEdit::Password);
    edSenha_->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;")); // "•"
    edSenha_->setMaxLength(20);
    edSenha_->installEventFilter(this);
    layout->addWidget(label_);
    layout->addWidget(edSenha_, 1);
    hide();
}

PanelLiberacao::~PanelLiberacao()
{
    edSenha_->removeEventFilter(this);
}

void PanelLiberacao::abrir()
{
    show();
    raise();
    edSenha_->setFocus(Qt::OtherFocusReason);
}

void PanelLiberacao::fechar()
{
    edSenha_->clear();
    hide();
}

bool PanelLiberacao::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edSenha_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            edSenha_->clear();
            emit entrou();
            break;
        case QEvent::FocusOut:
            emit saiu();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                QString senha = edSenha_->text();
                edSenha_->clear();
                emit senhaInformada(senha);
                senha.fill(QLatin1Char(' '));
                // Whatever the outcome, the panel goes away after Enter.
                hide();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace sale

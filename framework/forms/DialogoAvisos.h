#pragma once

#include "framework/forms/BanderasAvisos.h"
#include "framework/forms/TfFormBase.h"

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <utility>

class QLabel;
class QPushButton;

namespace core {
class ResString;
}
namespace dataset {
class MemTable;
}
namespace widgets {
class CheckBox;
class DataSource;
class TextEdit;
} // namespace widgets

// What the two notice windows of a shipment, a pickup or a delivery note share: one check box per
// flag of the party in the record's catalogue, the party's mobile numbers and e-mail addresses, all
// bound through dsAvisos (the opener points it at the notices row or at an extra destination), and
// the close check of the mobile numbers (ValidaEmails). A catalogue without flags for the party (a standing
// pickup's notices) gives the two lists alone, whose mobiles are checked only when typed.
class DialogoAvisos : public TfFormBase {
    Q_OBJECT

public:
    widgets::CheckBox* casilla(const QString& nombre) const;
    // The boxes whose column the table lacks (the Tralvo pickups' B_REM_FIN_EMAIL) are hidden, the
    // others shown.
    void MuestraCasillas(const dataset::MemTable& tabla);
    // Every close goes through the check of the mobile numbers.
    void done(int resultado) override;
    // "Móviles" and its box while an SMS box is checked; "Emails" and its box likewise with the
    // e-mail boxes. Without boxes each list is enabled with the data panel.
    void HabilitaMoviles();
    void HabilitaEmails();

    widgets::DataSource* dsAvisos = nullptr;
    QWidget* pnDatos = nullptr;
    QLabel* lbMoviles = nullptr;
    widgets::TextEdit* cdbeMoviles = nullptr;
    QLabel* lbEmails = nullptr;
    widgets::TextEdit* cdbeDirEmails = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    // ayudaPanel: the key texts of the controls on pnDatos, joined by ", ".
    DialogoAvisos(ParteAviso parte, QList<const core::ResString*> ayudaPanel, QWidget* parent,
                       CatalogoAvisos banderas = FilasAvisosEnvio);

    void CargaAyudasTeclado() override;
    void FormShow() override;
    // A fixed border around the designed client area, wider or higher only where the platform's
    // font needs more to show every caption whole.
    void FijaTamano(QSize disenado);

private:
    bool marcada(CanalAviso canal) const;
    bool cierreAdmitido() const;

    QList<const core::ResString*> m_ayudaPanel;
    struct Casilla {
        widgets::CheckBox* casilla;
        CanalAviso canal;
        QString campo;
    };
    QList<Casilla> m_casillas;
};

#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QStringList>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace widgets {
class RadioGroup;
}

// "Enviar mensaje": one message per shipment of a list (22-character codes), a free text
// ("General", its parameters in braces) or the notice of an event, by SMS or e-mail, to the sender
// or the recipient. The server stores and sends them (PA_GRABA_MENSAJE and the event procedures).
// With one shipment the mobiles and addresses come from its notices. Accepting sends; the count
// the server inserted is said at the end.
class TfGrabaMensaje : public TfFormBase {
    Q_OBJECT

public:
    // The items of rgbTipo.
    enum Tipo { General, AltaEnvio, EnvioTransito, EntregaEnvio, GeneracionIncidencia, ResolucionIncidencia, EnReparto,
                RecogerDelegacion, IncidenciaRechazado };

    explicit TfGrabaMensaje(QWidget* parent = nullptr);
    ~TfGrabaMensaje() override;

    const QStringList& EnviosMensaje() const { return m_enviosMensaje; }
    void setEnviosMensaje(const QStringList& codigos) { m_enviosMensaje = codigos; }
    int NumMensajes() const { return m_numMensajes; }
    const QString& MovilesRem() const { return m_movilesRem; }
    const QString& EmailsRem() const { return m_emailsRem; }
    const QString& MovilesDes() const { return m_movilesDes; }
    const QString& EmailsDes() const { return m_emailsDes; }

    QCheckBox* chbReenviar = nullptr;
    QRadioButton* rbtnSMS = nullptr;
    QRadioButton* rbtnEmail = nullptr;
    QLabel* lbMoviles = nullptr;
    QLineEdit* edMoviles = nullptr;
    QLabel* lbEmails = nullptr;
    QLineEdit* edEmails = nullptr;
    QLabel* lbEmailRemit = nullptr;
    QLineEdit* edEmailRemit = nullptr;
    QLabel* lbAsunto = nullptr;
    QLineEdit* edAsunto = nullptr;
    widgets::RadioGroup* rgbTipo = nullptr;
    widgets::RadioGroup* rgbReceptor = nullptr;
    QWidget* pnEditor = nullptr;
    QSplitter* spEditor = nullptr;
    QTextEdit* reTexto = nullptr;
    QTreeWidget* lwParametros = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void FormShow() override;
    void done(int result) override;

private:
    void rgbViaClick();
    void rgbTipoClick();
    void rgbReceptorClick();
    void reTextoChange();
    void lwParametrosDblClick(QTreeWidgetItem* item);
    void CargaMovilesEmails(const QString& codigo);
    void EnviaMensajes();
    void GrabaMensajeGeneral(const QString& codigo, const QString& receptor);
    // False when the event needs an incident the shipment lacks: nothing was sent.
    bool GrabaMensajeEvento(const QString& codigo, const QString& receptor);
    // The incident an incident-based event of the shipment names: its latest for a generation or a
    // resolution, its first of the general variable "TipoInciRechaz" for a rejection; none when it
    // has no such incident.
    std::optional<int> IncidenciaEvento(const QString& codigo) const;

    QStringList m_enviosMensaje;
    QString m_movilesRem, m_emailsRem, m_movilesDes, m_emailsDes;
    int m_numMensajes = 0;
};

inline TfGrabaMensaje* fGrabaMensaje = nullptr;

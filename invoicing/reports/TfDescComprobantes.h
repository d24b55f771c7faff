#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QDate>

#include <functional>
#include <memory>

class ComandosFormulario;
class QPushButton;

namespace widgets {
class ButtonEdit;
class DateEdit;
} // namespace widgets

// Chooses the folder the receipts go to; the platform's folder dialog unless a test gives another.
class ElectorDirectorio {
public:
    virtual ~ElectorDirectorio() = default;
    // The folder chosen, starting at inicio; empty when cancelled.
    virtual QString Elige(QWidget* padre, const QString& inicio) = 0;
};

// "Descarga de comprobantes": the delivery receipts of the session's shipments of a range of at
// most ten days downloaded as one ZIP into a folder by THiloDescargaComprobantes, the shared
// progress window following it; "Descargar" needs the profile's "LE".
class TfDescComprobantes : public TfFormBase {
    Q_OBJECT

public:
    explicit TfDescComprobantes(QWidget* parent = nullptr);
    ~TfDescComprobantes() override;

    void setElectorDirectorio(std::unique_ptr<ElectorDirectorio> elector);

    widgets::DateEdit* cdeDesde() const { return m_cdeDesde; }
    widgets::DateEdit* cdeHasta() const { return m_cdeHasta; }
    widgets::ButtonEdit* beDirectorio() const { return m_beDirectorio; }
    QPushButton* bDescarga() const { return m_bDescarga; }
    QPushButton* bCancela() const { return m_bCancela; }
    ComandosFormulario& comandos() const { return *m_comandos; }

    // The message that refuses the range, empty when it is accepted: both days, "Desde" not after
    // "Hasta", at most ten days counting both.
    static QString CompruebaRango(const std::optional<QDate>& desde, const std::optional<QDate>& hasta);

    // The file of the last download that finished whole; empty when none did.
    const QString& UltimoFichero() const { return m_ultimoFichero; }

protected:
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;

private:
    void bDescargaClick();
    void beDirectorioPropertiesButtonClick();
    void DescargaComprobantes(const QDate& desde, const QDate& hasta, const QString& directorio);

    widgets::DateEdit* m_cdeDesde = nullptr;
    widgets::DateEdit* m_cdeHasta = nullptr;
    widgets::ButtonEdit* m_beDirectorio = nullptr;
    QPushButton* m_bDescarga = nullptr;
    QPushButton* m_bCancela = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    std::unique_ptr<ElectorDirectorio> m_elector;
    QString m_ultimoFichero;
};

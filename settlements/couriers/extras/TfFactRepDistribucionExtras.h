#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

// "Facturación de repartidores distribución/extras": the extra charges of one courier on one day of
// the session's branch, each new, edited or deleted charge sent to the server at once.
class TfFactRepDistribucionExtras : public TfFormBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfFactRepDistribucionExtras";

    explicit TfFactRepDistribucionExtras(QWidget* parent = nullptr);
    ~TfFactRepDistribucionExtras() override;

    const core::Variant& Fecha() const { return m_fecha; }
    void setFecha(const core::Variant& fecha) { m_fecha = fecha; }
    const QString& CodRep() const { return m_codRep; }
    void setCodRep(const QString& codRep) { m_codRep = codRep; }

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    core::Variant m_fecha;
    QString m_codRep;
};

// "Distribución/Extras" of the courier invoicing: the list of the courier day's extras, opened
// modally with the menu name and caption of the window that opens it; returns once it is closed.
void AbreFactRepDistribucionExtras(QWidget* padre, const QString& nomMenu, const QString& captionMenu,
                                   const core::Variant& fecha, const QString& codRep);

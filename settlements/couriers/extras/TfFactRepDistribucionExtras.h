#pragma once

#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class ButtonEdit;
class DateEdit;
class GridTableView;
} // namespace widgets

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

    // The charges of the courier and day shown; the list closed without either.
    void RefrescaCargosExtraRep();
    void tbtnNuevoClick();
    void tbtnEditarClick();
    void tbtnBorrarClick();
    void beCodRepExit();
    void beCodRepPropertiesButtonClick();

    widgets::DateEdit* cdeFecha = nullptr;
    widgets::ButtonEdit* beCodRep = nullptr;
    QLineEdit* edCodRep = nullptr;
    QLabel* pbxDistribucionExtras = nullptr;
    QAction* tbtnNuevo = nullptr;
    QAction* tbtnEditar = nullptr;
    QAction* tbtnBorrar = nullptr;
    widgets::GridTableView* grdLiqRepExtras = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // The dialog of one charge in the mode; true when it closed with OK.
    bool abreDatos(TModoDatos modo);
    bool conFilas() const;

    core::Variant m_fecha;
    QString m_codRep;
};

// "Distribución/Extras" of the courier invoicing: the list of the courier day's extras, opened
// modally with the menu name and caption of the window that opens it; returns once it is closed.
void AbreFactRepDistribucionExtras(QWidget* padre, const QString& nomMenu, const QString& captionMenu,
                                   const core::Variant& fecha, const QString& codRep);

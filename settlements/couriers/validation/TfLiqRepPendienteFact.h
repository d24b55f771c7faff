#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

#include <QtCore/QString>

class QPushButton;

namespace widgets {
class DateEdit;
}

// "Pendiente de facturar": marks the chosen providers' invoices of a range of days as settled and
// validates the settled courier days of that range; closes with OK after a validation.
class TfLiqRepPendienteFact : public TfFormBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfLiqRepPendienteFact";

    explicit TfLiqRepPendienteFact(QWidget* parent = nullptr);
    ~TfLiqRepPendienteFact() override;

    void bAceptarClick();

    widgets::DateEdit* cdeFecInicio = nullptr;
    widgets::DateEdit* cdeFecFin = nullptr;
    ListaConTodos Proveedores;
    ListaConTodos Repartidores;
    QPushButton* bAceptar = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    // "&Aceptar" with "LE" on the window's profile row alone.
    void CompruebaPermisos() override;
};

// Opens "Pendiente de facturar" modally with the opener's menu name and caption; true when it
// closed with OK (a validation was made), so that the opener refilters.
bool AbreLiqRepPendienteFact(QWidget* padre, const QString& nomMenu, const QString& captionMenu);

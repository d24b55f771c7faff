#pragma once

#include "framework/forms/TfFormBase.h"

#include <initializer_list>

class QBoxLayout;
class QPushButton;
struct ListaConTodos;

namespace widgets {
class DateEdit;
}

// The base of the branch's bulk runs over its deliveries: "Aplicar" (bAplicar), enabled with the
// write right, and "Cerrar" (bCerrar) at the foot of the window.
class TfProcesoRepBase : public TfFormBase {
    Q_OBJECT

public:
    virtual void bAplicarClick() = 0;

    QPushButton* bAplicar = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    using TfFormBase::TfFormBase;

    // The two buttons at the right of a row appended to columna, contenido put above the status
    // bar, the buttons' commands registered.
    void PonContenido(QWidget* contenido, QBoxLayout& columna);
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;

    // Today in each of the dates left empty.
    static void FechasVaciasHoy(std::initializer_list<widgets::DateEdit*> fechas);
    // False, after the message, when neither the list's box nor any of its items is ticked.
    static bool CompruebaLista(const ListaConTodos& lista, const QString& mensaje);
};

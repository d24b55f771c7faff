#pragma once

#include "framework/forms/PaginaFormularioRegistro.h"

#include <QtCore/QString>

#include <functional>

class RejillasFormulario;

namespace dataset {
class MemTable;
}
namespace widgets {
class GridTableView;
}

namespace facturacion {

class ServicioMostrado;

// A tab of a service's lines (urban or bridge): the lines' grid under its toolbar "Nuevo",
// "Editar", "Borrar", "Refrescar", whose double click, Supr and + press them; the lines' delete
// hook chained after the table's own while the form shows (Engancha, Restaura). In browse state
// only "Refrescar" is enabled; in edit state the other three, for a form with the right to write.
class PaginaLineasServicio : public PaginaFormularioRegistro {
    Q_OBJECT

public:
    // What a lines tab asks of the form: a question answered Yes, a notice.
    struct Contexto {
        std::function<bool(const QString& titulo, const QString& texto)> pregunta;
        std::function<void(const QString& titulo, const QString& texto)> informa;
    };
    // The names of its toolbar's four buttons.
    struct Nombres {
        const char16_t* nuevo;
        const char16_t* editar;
        const char16_t* borrar;
        const char16_t* refrescar;
    };

    PaginaLineasServicio(const QString& nombre, const QString& caption, ContextoPagina<ServicioMostrado>& contexto, dataset::MemTable& tabla,
                         Contexto propio, Nombres nombres, QString columnas, QWidget* padre);
    ~PaginaLineasServicio() override;

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;

    dataset::MemTable& Tabla() const { return m_tabla; }
    widgets::GridTableView* Vista() const { return m_vista; }
    // The form's delete hook on the lines' table, after its own; Restaura puts the table's back.
    void Engancha();
    void Restaura();

    // "¿Desea eliminar el registro activo?"
    static QString PreguntaBorrar();

protected:
    virtual void Nuevo() = 0;
    virtual void Editar() = 0;
    virtual void Borrar() = 0;
    // The line about to be deleted, after the table's own before-delete handler passed.
    virtual void FilaBorrada(const dataset::MemTable& tabla) = 0;
    // A command that acts on the current line; false without one.
    bool conLinea() const;
    bool confirmaBorrar() const;

    ServicioMostrado& servicio() const { return m_servicio; }
    const Contexto& propio() const { return m_propio; }
    const Nombres& nombres() const { return m_nombres; }
    // The table's lines fetched again.
    void Refrescar();

private:
    ServicioMostrado& m_servicio;
    dataset::MemTable& m_tabla;
    Contexto m_propio;
    Nombres m_nombres;
    QString m_columnas;
    widgets::GridTableView* m_vista = nullptr;
    RejillasFormulario* m_rejillas = nullptr;
};

} // namespace facturacion

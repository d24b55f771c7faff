#pragma once

#include "framework/forms/PaginaFormulario.h"

#include <functional>

class TfFormBase;

namespace dataset {
class MemTable;
}
namespace widgets {
class GridTableView;
}

namespace recogidas {

// "Recogidas fijas mal generadas" (tsRecogidasNoGen): the standing-pickup occurrences the server
// could not generate for the session's agency (tbRecogidasNoGen), each with the text of its error,
// and their commands on the bar barRecNoGen: "Borrar", "Borrar todos" (the rows the grid's filter
// row lets pass) and "Completar" (the occurrence as a new pickup, in a pickup form of its own).
class PaginaRecogidasNoGen : public PaginaFormulario {
    Q_OBJECT

public:
    static constexpr QStringView Nombre = u"tsRecogidasNoGen";
    static constexpr QStringView Borrar = u"bbtnBorrar";
    static constexpr QStringView BorrarTodos = u"bbtnBorrarTodos";
    static constexpr QStringView Completar = u"bbtnCompletar";

    struct Contexto {
        TfFormBase& ventana;
        dataset::MemTable& tabla;
        // Whether the report is the modal search: "Completar" then ends it with Cancel first.
        std::function<bool()> busqueda;
        // The tab's image follows whether the table has rows.
        std::function<void(bool conFilas)> marcaPestana;
    };

    PaginaRecogidasNoGen(Contexto contexto, QWidget* padre = nullptr);
    ~PaginaRecogidasNoGen() override;

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;

    // The occurrences of the session's agency fetched again, each with its error's text.
    void Carga();
    widgets::GridTableView* Vista() const { return m_vista; }

    void BorraActual();
    void BorraTodos();
    void CompletaActual();

private:
    void trasBorrar();

    Contexto m_contexto;
    widgets::GridTableView* m_vista = nullptr;
    std::function<void(dataset::MemTable&)> m_calculoAnterior;
    bool m_calculoPuesto = false;
};

} // namespace recogidas

#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class ComandosFormulario;
class EnviosStructArray;
class MarcadoRejilla;
class TfInfBase;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
}

namespace comunicaciones {

struct ColumnaComunicacion {
    const char16_t* campo;
    const char16_t* titulo;
};

// What the two communication reports set up alike over their result table: the grid's columns with
// the count of shipments in the footer and in each group ("Total: 0 envío/s", "Nº de envíos: 0"),
// the tool bar "Otros" ("Marcar todos", the window's communicate button, "Ir a envío") with the
// marking of the grid's rows, and the commands of the three buttons and of F9, which presses
// "Ir a envío". The double click on a cell stays the window's.
class ComandosComunicacion {
public:
    ComandosComunicacion(TfInfBase& informe, dataset::MemTable& tabla, std::span<const ColumnaComunicacion> columnas, const QString& comunicar,
                         const QString& tituloComunicar, std::function<void()> alComunicar);
    ~ComandosComunicacion();
    ComandosComunicacion(const ComandosComunicacion&) = delete;
    ComandosComunicacion& operator=(const ComandosComunicacion&) = delete;

    widgets::BarManager* Barra() const { return m_barra; }
    MarcadoRejilla& Marcado() const { return *m_marcado; }
    ComandosFormulario& Comandos() const { return *m_comandos; }

    // The communicate button enabled only when the window's profile row gives "LE".
    void CompruebaPermisos();
    // "Marcar todos": one press, on a table with rows only.
    void MarcarTodos();
    // "Ir a envío": the current row's shipment at its tab "tsEnvio", when the table has rows.
    void IrEnvio();
    // The shipments to send, one a marked row the grid shows, once the question is answered Yes;
    // none when the grid shows no row, when no row is marked (said: "Debe seleccionar al menos un
    // registro") or when the answer is not Yes.
    std::optional<EnviosStructArray> Confirmados(const QString& pregunta) const;

private:
    TfInfBase& m_informe;
    dataset::MemTable& m_tabla;
    QString m_comunicar;
    ComandosFormulario* m_comandos = nullptr;
    widgets::BarManager* m_barra = nullptr;
    bool m_todosMarcados = false;
    std::unique_ptr<MarcadoRejilla> m_marcado;
};

} // namespace comunicaciones

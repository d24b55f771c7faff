#pragma once

#include "framework/forms/RegistroMostrado.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QString>

#include <optional>

namespace facturacion {

// The invoicing module's tables the delivery-note form works on: the note and its notices, the
// service's bridge line it comes from and the lookups it fills them from.
struct TablasAlbaran {
    dataset::MemTable& albaranes;
    dataset::MemTable& albAvisos;
    dataset::MemTable& servPuente;
    dataset::MemTable& consClientes;
    dataset::MemTable& consArticulos;
    dataset::MemTable& consRepartidores;
    dataset::MemTable& consRutas;
    dataset::MemTable& consVarGen;
};

// The delivery note the form shows: its number and sub-number, what its entry does, the transit it
// had when editing began, what its article allows, the completion switches, the deletion right and
// the bridge line it came from.
class AlbaranMostrado : public RegistroMostrado {
    Q_OBJECT

public:
    enum class TModoDatos { modInsercion, modEdicion, modBorrado };

    static constexpr int AnchoNumero = 7;
    static constexpr int AnchoSubalbaran = 3;
    // The sub-number of a local note, which has no notices row.
    static constexpr auto SubalbaranLocal = u"000";

    AlbaranMostrado(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, TablasAlbaran tablas, QObject* padre = nullptr);

    const TablasAlbaran& Tablas() const { return m_tablas; }
    dataset::MemTable& TablaRegistro() const override;
    bool Cargado() const override;
    // A stored note or one being inserted.
    bool ConFila() const override;
    // The note's V_ALBARAN and V_SUBALBARAN; empty without a note.
    QString Numero() const;
    QString Subalbaran() const;
    static bool EsLocal(const QString& subalbaran) { return subalbaran == SubalbaranLocal; }

    TModoDatos ModoDatos() const { return m_modoDatos; }
    void setModoDatos(TModoDatos modo);

    const QString& TransitoAnterior() const { return m_transitoAnterior; }
    // GuardaTransito: the note's V_TRANSITO becomes the one changes are compared with.
    void GuardaTransito();
    bool PermiteFranjaHoraria() const { return m_permiteFranjaHoraria; }
    bool PermiteHorario() const { return m_permiteHorario; }
    // The article's B_FRANJA_HORARIA and B_HORARIO; neither for an unknown article.
    void setPermisosArticulo(bool franjaHoraria, bool horario);
    // PuedeEditar: the form's profile row grants "LE".
    bool PuedeEditar() const { return m_puedeEditar; }
    void setPuedeEditar(bool puede) { m_puedeEditar = puede; }
    bool PuedeBorrar() const { return m_puedeBorrar; }
    void setPuedeBorrar(bool puede) { m_puedeBorrar = puede; }

    QString AyudaAgenciaOrigen;
    QString AyudaAgenciaDestino;
    bool PoblacionCallejeroOrigen = false;
    bool PoblacionCallejeroDestino = false;
    bool CompletaOrigen = false;
    bool CompletaDestino = false;
    bool CompletaCalleDestino = false;

    // The bridge line's values when the form opened on it, to restore an edited line on a cancel;
    // none for a new line.
    const std::optional<dataset::FieldValues>& LineaPuenteAnterior() const { return m_lineaPuenteAnterior; }
    void setLineaPuenteAnterior(std::optional<dataset::FieldValues> valores) { m_lineaPuenteAnterior = std::move(valores); }

private:
    TablasAlbaran m_tablas;
    TModoDatos m_modoDatos = TModoDatos::modEdicion;
    QString m_transitoAnterior;
    bool m_permiteFranjaHoraria = false;
    bool m_permiteHorario = false;
    bool m_puedeEditar = false;
    bool m_puedeBorrar = false;
    std::optional<dataset::FieldValues> m_lineaPuenteAnterior;
};

} // namespace facturacion

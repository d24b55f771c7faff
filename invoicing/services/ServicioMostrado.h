#pragma once

#include "framework/forms/RegistroMostrado.h"
#include "invoicing/routines/TModoAperturaServ.h"
#include "platform/core/Variant.h"
#include "platform/remoting/StringArray.h"
#include "service/IntegerArray.h"

#include <QtCore/QString>

#include <optional>

namespace dataset {
class MemTable;
}

// What the shown service's entry does, which decides its save: a new service, an edit, a deletion.
enum TModoDatosServ : int {
    modServInsercion,
    modServEdicion,
    modServBorrado,
};

namespace facturacion {

// The invoicing module's tables the services form works on: the service's four and its lookups.
struct TablasServicio {
    dataset::MemTable& servicios;
    dataset::MemTable& servUrb;
    dataset::MemTable& servPuente;
    dataset::MemTable& artiConformeCli;
    dataset::MemTable& consClientes;
    dataset::MemTable& consCliDep;
    dataset::MemTable& consRepartidores;
    dataset::MemTable& consPrioridades;
    dataset::MemTable& consVehiculos;
    dataset::MemTable& consVarGen;
};

// The urban service the services form shows: its number, the opening and data modes, the form's
// writing right, the lines deleted since the last save (urban lines by id, bridge lines by
// sub-number) and the highest sub-number of its bridge lines.
class ServicioMostrado : public RegistroMostrado {
    Q_OBJECT

public:
    static constexpr int AnchoNumero = 7;
    static constexpr int AnchoSubalbaran = 3;

    ServicioMostrado(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, TablasServicio tablas, QObject* padre = nullptr);

    const TablasServicio& Tablas() const { return m_tablas; }
    dataset::MemTable& TablaRegistro() const override;
    bool Cargado() const override;
    // A stored header or one being inserted.
    bool ConFila() const override;
    // The header's V_COD; empty without a header.
    QString Numero() const;
    // A typed number trimmed and padded on the left with "0" to its seven digits.
    static QString NumeroConCeros(const QString& texto);
    // A counter's value as a service number; none past the seven digits.
    static std::optional<QString> NumeroDeContador(qint64 valor);

    TModoAperturaServ ModoApertura() const { return m_modoApertura; }
    void setModoApertura(TModoAperturaServ modo) { m_modoApertura = modo; }
    TModoDatosServ ModoDatos() const { return m_modoDatos; }
    void setModoDatos(TModoDatosServ modo);
    bool PuedeEditar() const { return m_puedeEditar; }
    void setPuedeEditar(bool puede);
    void setEditando(bool editando) override;

    const IntegerArray& ListaBorrServUrb() const { return m_borrServUrb; }
    const remoting::StringArray& ListaBorrServPuente() const { return m_borrServPuente; }
    void VaciaListasBorrado();
    // The delete hooks: a saved urban line (positive id) and a saved bridge line (not new) are
    // listed for the server; a line never saved is not.
    void AnotaBorradoServUrb(const dataset::MemTable& servUrb);
    void AnotaBorradoServPuente(const dataset::MemTable& servPuente);

    int UltimoSubalbaran() const { return m_ultimoSubalbaran; }
    void setUltimoSubalbaran(int valor) { m_ultimoSubalbaran = valor; }
    // The highest sub-number of the bridge lines read as a number (text that is not one skipped).
    void CalculaUltimoSubalbaran();
    // The next bridge line's sub-number, padded to its three digits, taken; none past 999.
    std::optional<QString> SiguienteSubalbaran();

    // Some bridge line of the service is invoiced (the current line is kept).
    bool ConLineaFacturada() const;

    // An invoicing general variable of the branch; empty without it.
    QString VariableFacturacion(const QString& nombre) const;

Q_SIGNALS:
    void edicionCambiada();

private:
    TablasServicio m_tablas;
    TModoAperturaServ m_modoApertura = TModoAperturaServ::moaServicio;
    TModoDatosServ m_modoDatos = modServEdicion;
    bool m_puedeEditar = false;
    IntegerArray m_borrServUrb;
    remoting::StringArray m_borrServPuente;
    int m_ultimoSubalbaran = 0;
};

} // namespace facturacion

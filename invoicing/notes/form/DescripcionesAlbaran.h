#pragma once

#include <QtCore/QObject>

#include <functional>

class CampoCodigo;

namespace dataset {
class MemTable;
}

namespace facturacion {

// MuestraDescripciones: the names beside the delivery note's nine code boxes, each looked up by its
// code (V_COD) in its lookup table: the customer's and department's V_NOM in the lists the note
// fetched for its customer, the courier's, route's, branches' and country's V_NOM, the article's
// and route departure's V_DES. The invoicing lookups that take only the session's branch are opened
// when closed; an unknown code leaves its name empty. No list is offered.
class DescripcionesAlbaran : public QObject {
public:
    struct Campos {
        CampoCodigo* cliente;
        CampoCodigo* departamento;
        CampoCodigo* repartidor;
        CampoCodigo* ruta;
        CampoCodigo* agenciaOrigen;
        CampoCodigo* agenciaDestino;
        CampoCodigo* articulo;
        CampoCodigo* salidaRuta;
        CampoCodigo* pais;
    };
    struct Tablas {
        dataset::MemTable& clientes;
        dataset::MemTable& departamentos;
        dataset::MemTable& repartidores;
        dataset::MemTable& rutas;
        dataset::MemTable& agencias;
        dataset::MemTable& articulos;
        dataset::MemTable& salidasRuta;
        dataset::MemTable& paises;
    };

    DescripcionesAlbaran(Campos campos, Tablas tablas, QObject* padre = nullptr);

    // Every name from its code, or all emptied (limpia).
    void Muestra(bool limpia);
    // A code typed into its box shows its name, then tras runs with the box.
    void AlCambiar(std::function<void(CampoCodigo*)> tras);

private:
    struct Descripcion {
        CampoCodigo* campo;
        dataset::MemTable& tabla;
        QString columna;
        // The lookup is parametrised by the note's customer: shown only as the note fetched it.
        bool delCliente;
    };
    void describe(const Descripcion& d) const;

    QList<Descripcion> m_descripciones;
};

} // namespace facturacion

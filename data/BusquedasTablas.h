#pragma once

class TfcdmConsultas;
class TfcdmMantenimientos;

// Points the lookup fields of both data modules' tables at their sources, as the lookup-field
// catalogue (data/catalogues/lookup_fields.tsv) declares them: key fields of the table, the data
// source of either module, its key fields and the result field. The post-login set-up runs it once
// the modules exist; running it again gives the same wiring.
void AsignaBusquedasTablas(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas);

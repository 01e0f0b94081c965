#include "core/cellpattern/CellPatternSteps.h"

#include "core/anim/GeneratorBase.h"
#include "core/table/TableModel.h"

namespace plaxon {

void copyTableInto(const TableModel& table, GeneratorBase& generator) {
    generator.setCellColor(table.cellColor());
    generator.setTableWidth(table.tableWidth());
    generator.setTableHeight(table.tableHeight());
    generator.setRows(table.rows());
    generator.setColumns(table.columns());
    generator.setBorder(table.border());
}

bool tableCopiesMatch(const TableModel& table, const GeneratorBase& generator) {
    return generator.tableWidth() == table.tableWidth() &&
           generator.tableHeight() == table.tableHeight() && generator.rows() == table.rows() &&
           generator.columns() == table.columns() && generator.border() == table.border();
}

void choosePatternTarget(TableModel& table, GeneratorBase& generator, bool separateFile) {
    table.setHasCellPattern(separateFile);
    generator.setMaskFlag(!separateFile);
}

void dropPattern(TableModel& table, GeneratorBase& generator) {
    table.setHasCellPattern(false);
    generator.setMaskFlag(false);
}

void fitAnimationToTable(const TableModel& table, GeneratorBase& generator) {
    generator.setWidth(table.tableWidth());
    generator.setHeight(table.tableHeight());
}

}  // namespace plaxon

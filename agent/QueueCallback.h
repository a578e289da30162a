#pragma once

#include <array>

class CTabletDevice;

// Which raw buffers (pen, board, tablet mouse, command, as ElementRoutes::Kind) received values.
using FilledKinds = std::array<bool, 4>;

// Report intake: drains the device's queue into the raw buffers, then decodes and
// processes each kind that received values, once per wake-up.
void QueueCallback(CTabletDevice* device);
// The intake alone: drains the device's queue into its raw buffers along its element routes.
FilledKinds DrainHIDQueue(CTabletDevice* device);

// A tablet that goes away sends no last report: what its pen and tablet mouse held is let go
// as their own reports would let it go, buttons first, then out of proximity.
void ReleaseHeldInput(CTabletDevice* device);

void ParsePenRawData(CTabletDevice* device);
void ParseBoardRawData(CTabletDevice* device);
void ParseTMouseRawData(CTabletDevice* device);
void GetCommandData(CTabletDevice* device);
void RefreshParsePenData(CTabletDevice* device);
void RefreshParseBoardData(CTabletDevice* device);
void RefreshParseTMouseData(CTabletDevice* device);

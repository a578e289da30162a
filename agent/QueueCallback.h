#pragma once

class CTabletDevice;

// Report intake: drains the device's queue into the raw buffers, then decodes and
// processes each kind that received values, once per wake-up.
void QueueCallback(CTabletDevice* device);

void ParsePenRawData(CTabletDevice* device);
void ParseBoardRawData(CTabletDevice* device);
void ParseTMouseRawData(CTabletDevice* device);
void GetCommandData(CTabletDevice* device);
void RefreshParsePenData(CTabletDevice* device);
void RefreshParseBoardData(CTabletDevice* device);
void RefreshParseTMouseData(CTabletDevice* device);
